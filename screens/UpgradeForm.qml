import QtQuick
import Sdkui

// The upgrade request form: texts, the e-mail, receipt, transaction id and details lines, the
// policy line and the submit button. Every field keeps its text in the state.
Column {
    id: root

    required property LegacyUpgradeRequestScreenState screenState
    readonly property legacyUpgradeRequestScreenFields fields: screenState.fields
    property bool showLogo
    property real logoWidth

    // A field took the focus: the frame brings it into view above the keyboard.
    signal focusedField(Item field)

    TitleBlock {
        width: root.width
        namePrefix: "upgrade"
        logo: root.fields.logo
        logoWidth: root.logoWidth
        showLogo: root.showLogo
        keepsLogoGap: true
        heading: root.fields.heading
        subheading: root.fields.subheading
    }

    FormLine {
        width: root.width
        name: "emailLine"
        title: root.fields.email
        requiredText: root.fields.requiredstring
        error: root.fields.emailerror

        FormTextField {
            objectName: "emailField"
            required: true
            maximumLength: Forms.emailMaxLength
            width: root.width
            title: root.fields.email
            placeholder: root.fields.emailplaceholder
            error: root.fields.emailerror
            text: root.screenState.emailText
            onEdited: text => root.screenState.emailText = text
            onInputFocusedChanged: if (inputFocused)
                root.focusedField(this)
        }
    }

    FormLine {
        width: root.width
        name: "receiptLine"
        title: root.fields.receiptheading
        requiredText: root.fields.requiredstring
        error: root.fields.receipterror
        description: LinkedParagraph {
            objectName: "receiptDescription"
            width: root.width
            textStyle: TextStyles.body
            linked: root.screenState.receiptDescription(root.fields.receiptdescription, root.fields.receiptlink)
            onLinkActivated: root.screenState.tapReceiptLink()
        }

        UpgradeReceipt {
            width: root.width
            screenState: root.screenState
        }
    }

    FormLine {
        width: root.width
        name: "transactionLine"
        title: root.fields.transactionidheading
        requiredText: root.fields.requiredstring
        error: root.fields.transactioniderror
        description: StyledText {
            objectName: "transactionDescription"
            width: root.width
            textStyle: TextStyles.body
            text: root.fields.transactioniddescription
        }

        FormTextField {
            objectName: "transactionField"
            required: true
            maximumLength: Forms.transactionIdMaxLength
            width: root.width
            title: root.fields.transactionidheading
            placeholder: root.fields.transactionidplaceholder
            error: root.fields.transactioniderror
            text: root.screenState.transactionIdText
            onEdited: text => root.screenState.transactionIdText = text
            onInputFocusedChanged: if (inputFocused)
                root.focusedField(this)
        }
    }

    FormLine {
        width: root.width
        name: "detailsLine"
        title: root.fields.detailsheading
        error: root.fields.detailserror

        FormTextArea {
            objectName: "detailsField"
            maximumLength: Forms.detailsMaxLength
            width: root.width
            title: root.fields.detailsheading
            placeholder: root.fields.detailsplaceholder
            error: root.fields.detailserror
            text: root.screenState.detailsText
            onEdited: text => root.screenState.detailsText = text
            onInputFocusedChanged: if (inputFocused)
                root.focusedField(this)
        }
    }

    Gap {
        height: Spacing.large
    }

    PolicyLine {
        objectName: "policyLine"
        width: root.width
        text: root.fields.policy
        error: root.fields.policyerror
        checked: root.fields.policychecked
        onToggled: root.screenState.togglePolicy()
        onLinkTapped: root.screenState.tapPolicyLink()
    }

    Gap {
        height: Spacing.large
    }

    Button {
        objectName: "submitButton"
        width: root.width
        label: root.fields.submit
        primary: true
        loading: root.fields.loading
        onTapped: root.screenState.submit()
    }
}
